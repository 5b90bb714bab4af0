// The translation unit that owns the libraries' precompiled header.
