// Stands for an engine internal.
