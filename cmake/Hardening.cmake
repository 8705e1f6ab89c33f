# Hardened build flags (filled in by the release work).
