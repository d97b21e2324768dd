// Plain list-line logic; filled in by its owner.
