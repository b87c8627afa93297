// Stands for any core header of the racing world.
