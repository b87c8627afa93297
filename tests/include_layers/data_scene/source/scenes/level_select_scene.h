// Stands for a menu scene.
