// The translation unit that owns the precompiled header of the Qt tests.
