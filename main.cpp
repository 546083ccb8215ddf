// Entry point of Dyadra.
int main() { return 0; }
