#include "core/Startup.h"

#include "core/ColorModes.h"
#include "core/Options.h"
#include "core/Parameters.h"
#include "surface/NumberFormat.h"

namespace tolvane {

QString defaultBrowserPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
#else
    return QStringLiteral("/usr/bin/xdg-open");
#endif
}

void settleOptions(State& st) {
    for (const Parameter* p : numericOptions())
        if (st.*p->number == 0 && p->ifZero != 0) st.*p->number = p->ifZero;
    if (st.browserPath.isEmpty()) st.browserPath = defaultBrowserPath();
    // Out of the 16-bit range the wave length saturates at the limit.
    st.frm.wavelen = numfmt::toInt16Saturated((st.clight * (2 * 3.141592)) / st.omega1);
}

void startupSequence(State& st, Surface& surf, const FileName& optionPath,
                     const std::function<void(const QString&)>& tell) {
    st.jmode = JMode::Constant;
    // No path: the caller sets the options itself (a scene holds them).
    const OptionLoad load =
        optionPath.isEmpty() ? OptionLoad{true, 0, {}} : LoadOption(st, optionPath);
    // A file that cannot be read is said once; the values read stay.
    if (tell && !load.found) tell(optionMissingText());
    if (tell && !load.problem.isEmpty()) tell(load.problem);
    st.frm.axisMode = AxisMode::ZPlus;
    settleOptions(st);
    st.frm.dt = 0.001;
    for (int i = 1; i <= 8; ++i)
        st.frm.colorTable[i] = int16_t(i + 8);
    st.frm.monoMode = MonoMode::Colour;
    surf.setTextGrid();
}

void startupSequence(State& st, Surface& surf, const QString& optionPath,
                     const std::function<void(const QString&)>& tell) {
    startupSequence(st, surf, FileName::fromQString(optionPath), tell);
}

} // namespace tolvane
