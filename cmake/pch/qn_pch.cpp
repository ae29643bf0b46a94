// Owner of the shared precompiled header; it compiles nothing of its own.
