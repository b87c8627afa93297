// Stands for the engine's mesh manager.
