#pragma once
// The dialogs that commands ask, by id, with the fields callers outside the
// dialog may fill (the renderer checks its --set names against these).
#include "core/DialogModel.h"
#include "core/Parameters.h"
#include "core/State.h"

#include <memory>

namespace tolvane {

enum class DialogId { None, FormIn2, FormIn1, FormIn3, frmOptions };

const QList<DialogField>& dialogFields(DialogId id);
// Where the parameter table keeps the values of a picture dialog (FormIn2
// for any other id).
ParamHome paramHomeOf(DialogId id);
// The dialog's object name ("FormIn2"); empty for None.
QString dialogName(DialogId id);
// A new model of the dialog on `st`, as its command would open it; null for None.
std::unique_ptr<DialogModel> makeDialogModel(DialogId id, State& st);

} // namespace tolvane
