// Keyboard callbacks: change n or the direction, or end the program.
#pragma once

void keyboard(unsigned char key, int x, int y);
void specialkey(int key, int x, int y);
