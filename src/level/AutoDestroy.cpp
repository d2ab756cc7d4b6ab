#include "level/AutoDestroy.h"
