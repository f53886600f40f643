#include "ar/tracking/ARAutofocusCorvel.h"

ENGINE_REGISTER_TYPE(globe::ARAutofocusCorvel, engine::MonoBehaviour, "ARAutofocusCorvel")
