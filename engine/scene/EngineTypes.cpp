// Registration of the scene layer's own component types.
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_TYPE(engine::Component, engine::Object, "Component")
ENGINE_REGISTER_TYPE(engine::Behaviour, engine::Component, "Behaviour")
ENGINE_REGISTER_TYPE(engine::Transform, engine::Component, "Transform")
