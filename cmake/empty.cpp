// Lets a library stand while its folder is still empty.
