#pragma once
// The faces the windows name are not on Linux; each is mapped to a
// metric-compatible or close face from Debian's packages, so every machine
// renders the same.

void InstallFontSubstitutions();
