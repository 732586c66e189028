#pragma once
// The manual page of tolvane-render, made from its --help and a template
// that holds what the help has no room for (name line, files, examples).
//
// Template placeholders: @VERSION@, @DATE@, @SYNOPSIS@, @DESCRIPTION@ (the help's
// description), @PLAIN@ (its lines without a label, each a paragraph),
// @SECTIONS@ (one section per list or labelled line of the help, in its
// order).
#include "docs/HelpText.h"

namespace tolvane::docs {

// Text as roff prints it: backslashes, minus signs and leading dots escaped.
QString roffText(const QString& text);

// A list entry's term: option names bold, <ARG> parts italic.
QString roffTerm(const QString& term);

QString manPage(const QString& templ, const HelpText& help, const QString& version,
                const QString& date = QString());

// A page that takes nothing from a help text: @VERSION@ and @DATE@ filled.
QString simpleManPage(const QString& templ, const QString& version, const QString& date);

// The date a page carries, YYYY-MM-DD: that of SOURCE_DATE_EPOCH (seconds,
// UTC) when it holds a whole number, else `fallback`, so that a build gives
// the same page on any day.
QString pageDate(const QByteArray& sourceDateEpoch, const QString& fallback);

} // namespace tolvane::docs
