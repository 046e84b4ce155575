// Placeholder: filled by its issue.
#include "calc/duration.h"
