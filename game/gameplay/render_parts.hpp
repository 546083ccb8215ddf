// The engine's drawing, particle, trail and sound components as gameplay
// entities use them, and the batch slots that draw them, gathered in one
// include.
#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/particle_components.hpp"
#include "engine/render/render_components.hpp"
#include "engine/render/trail_component.hpp"
#include "game/batches/play_batch_slots.hpp"
