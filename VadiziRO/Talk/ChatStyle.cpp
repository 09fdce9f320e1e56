/*
 * Turns chat Markdown into markup for the bubbles, and into plain words for the clipboard and
 * screen readers. styled() is the base: rich() recolours the anchors it writes and links() reads
 * them back, so both depend on the exact form of its anchor tags. A change to that form has to be
 * made in all three. The class keeps no state between calls apart from the compiled patterns.
 */
#include "Talk/ChatStyle.h"

#include "Controls/LinkBuilder.h"
#include "base/TextDirection.h"
#include "conversation/ChatMarkdown.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

QString ChatStyle::styled(const QString &text)
{
    QString out;
    for (const ChatRun &run : ChatMarkdown::attributed(text).runs) {
        QString piece;
        const QUrl link(run.link, QUrl::StrictMode);
        // A link that is refused still shows its text, through the branch that treats the run as
        // ordinary words.
        if (!run.link.isEmpty() && LinkBuilder::allowed(link))
            piece = QStringLiteral("<a href=\"%1\">%2</a>")
                        .arg(link.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                             run.text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
        else
            piece = LinkBuilder::styled(run.text); // escaped; bare addresses linked
        // Each mark wraps what the earlier ones built, so tags close in the reverse of the order
        // they open: a run both italic and bold gives <b><i>words</i></b>, with any anchor inside.
        if (run.code)
            piece = QStringLiteral("<font face=\"monospace\">") + piece + QStringLiteral("</font>");
        if (run.emphasis)
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        if (run.strike)
            piece = QStringLiteral("<s>") + piece + QStringLiteral("</s>");
        if (run.strong)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        out += piece;
    }
    return out;
}

QString ChatStyle::rich(const QString &text, const QColor &linkColour)
{
    // Every tag in the styled text is ours (the message's own characters are
    // escaped), so the anchors can be found by their exact form.
    static const QRegularExpression anchor(QStringLiteral(R"((<a href="[^"]*">)(.*?)</a>)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QString out = styled(text);
    // The lazy group stops at the first closing tag, so two links in one message are coloured
    // separately. The font tag goes inside the anchor, around its text, and name() gives the
    // colour as #rrggbb, without alpha.
    out.replace(anchor, QStringLiteral(R"(\1<font color="%1">\2</font></a>)").arg(linkColour.name()));
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + out + QStringLiteral("</span>");
}

QVariantList ChatStyle::links(const QString &text)
{
    // The same anchors the bubble draws, so a link opens from the keyboard
    // exactly when it opens from a click.
    static const QRegularExpression anchor(QStringLiteral(R"re(<a href="([^"]*)">)re"));
    QVariantList found;
    QStringList seen;
    for (auto match = anchor.globalMatch(styled(text)); match.hasNext();) {
        QString link = match.next().captured(1);
        // Undoes toHtmlEscaped(), with &amp; last: an address holding the characters "&lt;" was
        // escaped to "&amp;lt;" and has to come back as "&lt;". Replacing &amp; first would turn
        // it into "<".
        link.replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QUrl url(link, QUrl::StrictMode);
        // Repeats are judged by the unescaped address alone, so a second link to the same place is
        // dropped even if its text differs, and the first keeps its position.
        if (seen.contains(link) || !LinkBuilder::allowed(url))
            continue;
        seen << link;
        const QString name = url.scheme() == QLatin1String("mailto") ? url.path() : link;
        found << QVariantMap{{QStringLiteral("link"), link}, {QStringLiteral("name"), name}};
    }
    return found;
}

void ChatStyle::copy(const QString &selected)
{
    QString plain = selected;
    // Text selected in a Qt text document marks its breaks with Unicode separators, which other
    // programs may not show as new lines.
    plain.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(plain);
}

QString ChatStyle::plain(const QString &text)
{
    return ChatMarkdown::plain(text);
}

QString ChatStyle::spoken(const QString &speaker, const QString &text, const QString &time)
{
    const QString words = ChatMarkdown::plain(text);
    QString label = words.isEmpty() ? speaker : speaker + QStringLiteral(": ") + words;
    if (!time.isEmpty())
        label += QStringLiteral(", ") + time;
    return label;
}

bool ChatStyle::rightToLeft(const QString &text)
{
    return TextDirection::isRightToLeft(text);
}
