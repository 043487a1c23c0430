#pragma once
// Marks a coin label: a kit text whose value the coin presenter writes.
#include "game/screens/ugui_text.h"

class CurrentCoinText final : public QuillonUtilities::UGUIText {};
