// Stands for a self-test unit's header.
