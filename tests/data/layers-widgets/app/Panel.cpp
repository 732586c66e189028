#include "core/State.h"

#include <QLabel>
