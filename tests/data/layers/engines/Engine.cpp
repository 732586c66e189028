#include "core/State.h"
#include "dialogs/Dialog.h"
