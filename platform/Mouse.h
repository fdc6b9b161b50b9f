// The mouse buttons a click can come from.
#pragma once

enum class TMouseButton { Left, Right, Middle };
