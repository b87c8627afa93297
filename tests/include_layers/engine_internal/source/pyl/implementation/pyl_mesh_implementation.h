// Stands for the engine's mesh in memory.
