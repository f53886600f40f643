#include "ar/tracking/ARAutofocusCorvel.h"

