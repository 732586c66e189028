#pragma once
// The manual page of tolvane-render, made from its --help and a template
// that holds what the help has no room for (name line, files, examples).
//
// Template placeholders: @VERSION@, @SYNOPSIS@, @DESCRIPTION@ (the help's
// description), @PLAIN@ (its lines without a label, each a paragraph),
// @SECTIONS@ (one section per list or labelled line of the help, in its
// order).
#include "docs/HelpText.h"

namespace tolvane::docs {

// Text as roff prints it: backslashes, minus signs and leading dots escaped.
QString roffText(const QString& text);

// A list entry's term: option names bold, <ARG> parts italic.
QString roffTerm(const QString& term);

QString manPage(const QString& templ, const HelpText& help, const QString& version);

} // namespace tolvane::docs
