#pragma once

enum class TMouseButton { Left, Right, Middle };
