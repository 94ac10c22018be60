#pragma once
// What the status poll found for one service; Unknown when its check failed. Starting and
// Stopping: its process runs while the service manager reports the start or stop pending.
enum class RowState { Running, Stopped, NotInstalled, Starting, Stopping, Unknown };

// Whether the service's process runs in the state.
inline bool processRuns(RowState state) {
  return state == RowState::Running || state == RowState::Starting || state == RowState::Stopping;
}

// The name the dashboard gives a pending state (as the Services console does); null otherwise.
inline const char* pendingName(RowState state) {
  if (state == RowState::Starting) return "Starting";
  if (state == RowState::Stopping) return "Stopping";
  return nullptr;
}
