/*
 * Turns path text into move, line, cubic and close segments in two passes. tokens() cuts the text
 * into letters and numbers; parse() then takes as many numbers as the current command needs and
 * rewrites quadratic curves and arcs as cubics. Between commands parse() carries the current
 * point, where the next curve or arc begins, and the start of the subpath, where a close returns
 * to. Input it cannot use ends the parse, and the segments made until then are returned.
 */
#include "SVGPath.h"

#include <QHash>
#include <QTextBoundaryFinder>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <numbers>

size_t qHash(const Point2 &point, size_t seed)
{
    // 0 and -0 compare equal, so they must hash alike.
    return qHashMulti(seed, point.x == 0 ? 0.0 : point.x, point.y == 0 ? 0.0 : point.y);
}

// Compares only the fields the kind uses, so stray control points in a line do not make two lines
// differ.
bool SVGSegment::operator==(const SVGSegment &other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::close:
        return true;
    case Kind::move:
    case Kind::line:
        return to == other.to;
    case Kind::cubic:
        return c1 == other.c1 && c2 == other.c2 && to == other.to;
    }
    return false;
}

namespace SVGPath {

bool Token::operator==(const Token &other) const
{
    if (kind != other.kind)
        return false;
    return kind == Kind::command ? command == other.command : number == other.number;
}

namespace {

// Reads the whole buffer as a C-locale decimal number, whatever the process locale.
bool readNumber(const QString &text, double &out)
{
    // Made once, on first use, and kept for the whole run. Plain strtod would follow the process
    // locale and could expect a decimal comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QByteArray bytes = text.toLatin1();
    char *end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    // The whole buffer must be used up, so "1e" or a lone "-" is refused. "1e999" passes as
    // infinity, which parse() turns away later.
    if (end != bytes.constData() + bytes.size() || bytes.isEmpty())
        return false;
    out = value;
    return true;
}

struct Tokenizer
{
    QList<Token> out;
    QString buffer;

    // Ends the number being gathered. Text that is no complete number is dropped without a token,
    // so parse() finds an operand missing.
    void flush()
    {
        double value = 0;
        if (!buffer.isEmpty() && readNumber(buffer, value))
            out.append(Token::ofNumber(value));
        buffer.clear();
    }

    // Sorts one character into the buffer or ends the number there. "M10-5.5.5" gives M, 10, -5.5
    // and 0.5.
    void take(const QString &cluster)
    {
        const QChar first = cluster.front();
        const bool single = cluster.size() == 1;
        // Tested before the letters, or the exponent in "1e-3" would be taken for a command.
        if (single && (first == u'e' || first == u'E')) {
            buffer += first;
        } else if (QChar::isLetter(cluster.toUcs4().front())) {
            flush();
            // A letter outside the BMP is no command the parser knows; keep it as one that stops it.
            out.append(Token::ofCommand(single ? first : QChar(QChar::ReplacementCharacter)));
        } else if (single && first == u'-') {
            // Right after an exponent letter the minus belongs to the number; anywhere else it
            // starts a new one.
            if (!buffer.isEmpty() && (buffer.back() == u'e' || buffer.back() == u'E')) {
                buffer += first;
            } else {
                flush();
                buffer = first;
            }
        } else if (single && first == u'.') {
            if (buffer.contains(u'.'))
                flush();
            buffer += first;
        } else if (single && first >= u'0' && first <= u'9') {
            buffer += first;
        } else {
            flush();
        }
    }
};

bool finite(Point2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The elliptical arc from `from` to `to` as cubics of at most a quarter turn.
// False when the numbers give no drawable arc (non-finite results).
bool appendArc(QList<SVGSegment> &out, Point2 from, double rx, double ry, double angle, bool large, bool sweep,
               Point2 to)
{
    if (from == to)
        return true;
    // With a zero radius there is no ellipse, and the divisions below would fail, so the arc
    // becomes a straight line.
    if (rx == 0 || ry == 0) {
        out.append(SVGSegment::line(to));
        return true;
    }
    constexpr double pi = std::numbers::pi;
    const double phi = angle * pi / 180;
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    const double dx = (from.x - to.x) / 2;
    const double dy = (from.y - to.y) / 2;
    // Half the distance between the ends, turned into the ellipse's own axes with the midpoint as
    // origin.
    const double x1p = c * dx + s * dy;
    const double y1p = c * dy - s * dx;
    rx = std::abs(rx);
    ry = std::abs(ry);
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    // The radii are too small to reach both ends, so both grow by the same factor. From (0,0) to
    // (10,0) with radii 2.5, lambda is 25 / 6.25 = 4 and the radii become 5.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    double k = 0;
    // After that scaling the numerator can fall just below zero by rounding; the max keeps the
    // root from becoming not-a-number.
    if (den > 0)
        k = std::sqrt(std::max(0.0, (rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p) / den));
    // Two ellipses pass through both ends; the sign of k picks the centre that fits the two flags.
    if (large == sweep)
        k = -k;
    const double cxp = k * rx * y1p / ry;
    const double cyp = -k * ry * x1p / rx;
    const double cx = (from.x + to.x) / 2 + c * cxp - s * cyp;
    const double cy = (from.y + to.y) / 2 + s * cxp + c * cyp;
    const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    const double theta1 = std::atan2(uy, ux);
    double dtheta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    // atan2 gives the turn between -pi and pi, so it is moved to the side sweep asks for: 90
    // degrees without sweep becomes -270.
    if (!sweep && dtheta > 0)
        dtheta -= 2 * pi;
    else if (sweep && dtheta < 0)
        dtheta += 2 * pi;
    // Huge or non-finite operands end here, before the piece count becomes an integer.
    if (!std::isfinite(theta1) || !std::isfinite(dtheta) || !std::isfinite(cx) || !std::isfinite(cy)
        || !std::isfinite(rx) || !std::isfinite(ry))
        return false;
    // The 1e-9 stops a rounding error from adding a piece, so a half turn gives 2 cubics and not
    // 3.
    const int n = std::max(1, int(std::ceil(std::abs(dtheta) / (pi / 2) - 1e-9))); // at most 4
    const double delta = dtheta / n;
    // Length of the control handles on a unit circle, about 0.5523 for a quarter turn.
    const double t = 4.0 / 3.0 * std::tan(delta / 4);
    const auto map = [&](double ux, double uy) {
        return Point2{cx + rx * c * ux - ry * s * uy, cy + rx * s * ux + ry * c * uy};
    };
    // Gathered apart from out, so a failure halfway leaves no part of the arc behind.
    QList<SVGSegment> pieces;
    for (int i = 0; i < n; ++i) {
        const double a1 = theta1 + i * delta;
        const double a2 = a1 + delta;
        const Point2 c1 = map(std::cos(a1) - t * std::sin(a1), std::sin(a1) + t * std::cos(a1));
        const Point2 c2 = map(std::cos(a2) + t * std::sin(a2), std::sin(a2) - t * std::cos(a2));
        // The last piece ends on the given point itself, so rounding leaves no gap before the next
        // segment.
        const Point2 end = i == n - 1 ? to : map(std::cos(a2), std::sin(a2));
        if (!finite(c1) || !finite(c2) || !finite(end))
            return false;
        pieces.append(SVGSegment::cubic(c1, c2, end));
    }
    out.append(pieces);
    return true;
}

// Numbers each command takes, or -1 for a letter that stops the parse, which includes lower-case
// ones.
int operandCount(QChar command)
{
    switch (command.unicode()) {
    case u'M':
    case u'L':
        return 2;
    case u'C':
        return 6;
    case u'Q':
        return 4;
    case u'A':
        return 7;
    case u'Z':
        return 0;
    default:
        return -1;
    }
}

} // namespace

QList<Token> tokens(const QString &text)
{
    Tokenizer tokenizer;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        // The finder returns -1 when it has no further boundary; taking the rest of the text then
        // keeps the loop moving.
        qsizetype next = finder.toNextBoundary();
        if (next <= start)
            next = text.size();
        tokenizer.take(text.mid(start, next - start));
        start = next;
    }
    tokenizer.flush();
    return tokenizer.out;
}

QList<SVGSegment> parse(const QString &text)
{
    const QList<Token> list = tokens(text);
    QList<SVGSegment> out;
    qsizetype i = 0;
    // Text that opens with bare numbers is read as a move.
    QChar command = u'M';
    Point2 current;
    Point2 start;
    while (i < list.size()) {
        if (list[i].kind == Token::Kind::command)
            command = list[i++].command;
        const int count = operandCount(command);
        if (count < 0 || i + count > list.size())
            return out;
        std::array<double, 7> n{};
        for (int j = 0; j < count; ++j) {
            const Token &token = list[i + j];
            // A number that is not finite is read as an error: drawing stops there.
            if (token.kind != Token::Kind::number || !std::isfinite(token.number))
                return out;
            n[j] = token.number;
        }
        i += count;
        switch (command.unicode()) {
        case u'M':
            current = start = {n[0], n[1]};
            out.append(SVGSegment::move(current));
            // Further pairs after a move are lines: "M0 0 5 5" moves to (0,0) and draws to (5,5).
            command = u'L';
            break;
        case u'L':
            current = {n[0], n[1]};
            out.append(SVGSegment::line(current));
            break;
        case u'C':
            current = {n[4], n[5]};
            out.append(SVGSegment::cubic({n[0], n[1]}, {n[2], n[3]}, current));
            break;
        case u'Q': {
            const Point2 q{n[0], n[1]};
            const Point2 end{n[2], n[3]};
            // A cubic matches the quadratic when its control points lie two thirds of the way from
            // each end to q. From (0,0) by (3,3) to (6,0) they are (2,2) and (4,2).
            const Point2 a{current.x + 2.0 / 3.0 * (q.x - current.x), current.y + 2.0 / 3.0 * (q.y - current.y)};
            const Point2 b{end.x + 2.0 / 3.0 * (q.x - end.x), end.y + 2.0 / 3.0 * (q.y - end.y)};
            if (!finite(a) || !finite(b))
                return out;
            out.append(SVGSegment::cubic(a, b, end));
            current = end;
            break;
        }
        case u'A': {
            const Point2 end{n[5], n[6]};
            if (!appendArc(out, current, n[0], n[1], n[2], n[3] != 0, n[4] != 0, end))
                return out;
            current = end;
            break;
        }
        case u'Z':
            out.append(SVGSegment::close());
            current = start;
            // A close takes no numbers, so one that follows would never be used up and the loop
            // would add closes without end.
            if (i < list.size() && list[i].kind == Token::Kind::number)
                return out;
            break;
        }
    }
    return out;
}

} // namespace SVGPath
