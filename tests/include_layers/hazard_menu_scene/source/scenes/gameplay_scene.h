// Stands for a scene of the game shell.
