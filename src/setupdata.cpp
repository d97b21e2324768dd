// Settings parsing; filled in by its owner.
