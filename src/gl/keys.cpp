// Keyboard callbacks. A key that changes the state asks for one redisplay; any other asks for none.
#include "gl/keys.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "model/n_rule.h"
#include "model/state.h"

void increase_n()
{
    if (model::step_n_up(en))
        glutPostRedisplay();
}

void decrease_n()
{
    if (model::step_n_down(en))
        glutPostRedisplay();
}

void set_direction(int direction)
{
    if (mn != direction) {
        mn = direction;
        glutPostRedisplay();
    }
}

void keyboard(unsigned char key, int, int)
{
    switch (key) {
    case 27:
    case 'Q':
    case 'q':
        std::exit(0);
    case '+':
        increase_n();
        break;
    case '-':
        decrease_n();
        break;
    case '1':
        set_direction(model::direction_from_air);
        break;
    case '2':
        set_direction(model::direction_from_medium);
        break;
    default:
        break;
    }
}

// GLUT has one callback for character keys and one for the "special" keys such as the arrows.
void specialkey(int key, int, int)
{
    switch (key) {
    case GLUT_KEY_UP:
    case GLUT_KEY_RIGHT:
        increase_n();
        break;
    case GLUT_KEY_DOWN:
    case GLUT_KEY_LEFT:
        decrease_n();
        break;
    default:
        break;
    }
}
