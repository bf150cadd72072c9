// Placeholder until the adapters are wired in.
int main() { return 0; }
