// Stands for the track table.
