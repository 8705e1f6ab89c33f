# Installation rules (filled in by the release work).
