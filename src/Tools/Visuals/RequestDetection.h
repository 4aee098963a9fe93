#pragma once

#include "Support/Text.h"

/// Whether the text holds one of the phrases as whole words, in the singular or with a plural "s".
bool mentions(const QString& text, Text::Phrases phrases);
