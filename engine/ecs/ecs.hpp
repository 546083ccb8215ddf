// Everything of the entity-component core in one include.
#pragma once

#include "engine/ecs/entity.hpp"
#include "engine/ecs/component.hpp"
#include "engine/ecs/sparse_set.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/system.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/ecs/physics.hpp"
#include "engine/ecs/collision.hpp"
