#pragma once
// What the status poll found for one catalogue row; Unknown when its check failed.
enum class RowState { Running, Stopped, NotInstalled, Unknown };
