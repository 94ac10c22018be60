#pragma once
// What the status poll found for one service; Unknown when its check failed.
enum class RowState { Running, Stopped, NotInstalled, Unknown };
