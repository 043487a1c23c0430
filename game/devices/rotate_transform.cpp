/*
 * With the default fields the object turns 100 degrees a second about z, whatever the frame rate.
 */
#include "game/devices/rotate_transform.h"

#include "engine/core/frame_time.h"
#include "engine/core/transform.h"

void RotateTransform::Update() { GetTransform().Rotate(angle * speed * Time().deltaTime); }
