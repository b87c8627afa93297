// Stands for any 3D engine header.
