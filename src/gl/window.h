// One-time GL set-up and the reshape callback that puts integer coordinates on pixel centres.
#pragma once

void init();
void resize(int width, int height);
