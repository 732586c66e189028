#pragma once
// What the two source dialogs ("Parameter Input" of the trajectories and of
// the Coulomb pictures) share: the source location in boxes 1 and 2, the node
// number in box 4, OK that refuses a node number outside 16 bits, Cancel that
// sets cancelFlag, and "Defalt" that fills the presets again.
#include "core/DialogModel.h"
#include "core/State.h"

namespace tolvane {

class SourceFormModel : public FormModel {
  public:
    void Command2_Click() { st_.cancelFlag = 1; }
    void Command3_Click() { setPresets(); }
    void cancel() override { Command2_Click(); }

  protected:
    // Numbered boxes "Text1" .. "Text<count>"; OK runs `accept` of the model.
    SourceFormModel(const QList<DialogField>& fields, int count, State& st);

    // Reads the location and the node number into the state; false, with the
    // refusal and the focus on the node number, when it does not fit.
    bool acceptSource(QString* refusal);
    virtual void setPresets() = 0;

    State& st_;
};

} // namespace tolvane
