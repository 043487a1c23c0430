/*
 * Gives the pool of SoundEffect objects its own class, adding nothing to ObjectPool.
 */
#pragma once
#include "game/feedback/object_pool.h"
#include "game/feedback/sound_effect.h"

namespace QuillonUtilities {

class SoundEffectPool : public ObjectPool<SoundEffect> {};

}  // namespace QuillonUtilities
