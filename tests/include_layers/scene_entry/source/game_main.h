// Stands for the game entry.
