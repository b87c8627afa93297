// Stands for the shell's services.
