// Placeholder: filled by its issue.
#include "calc/approach.h"
