// Stands for a track object of the racing world.
