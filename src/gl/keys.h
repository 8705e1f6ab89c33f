// Keyboard callbacks: change n or the direction, or end the program.
#pragma once

void keyboard(unsigned char key, int x, int y);
void specialkey(int key, int x, int y);

// The keys' rules, for any other control of the same state: one step of n up or down (none past
// 5.00 or 1.01), and the direction, 1 or 2. Each asks for a redisplay when it changes the state.
void increase_n();
void decrease_n();
void set_direction(int direction);
