// Stands for the scene manager.
