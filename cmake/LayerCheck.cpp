// Linked with every object of the routines and the database layer and without Qt Widgets: a
// routine that reaches for a window fails this link.
int main() { return 0; }
