#pragma once
// The dialogs that commands ask, by id, with the fields callers outside the
// dialog may fill (the renderer checks its --set names against these).
#include "core/DialogModel.h"

namespace tolvane {

enum class DialogId { None, FormIn2, frmOptions };

const QList<DialogField>& dialogFields(DialogId id);

} // namespace tolvane
