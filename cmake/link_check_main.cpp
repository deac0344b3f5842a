// The program of a layer's link check: it needs nothing of the layer, which
// is linked whole beside it, so every call the layer makes must be resolved by
// the layers below.
int main() { return 0; }
