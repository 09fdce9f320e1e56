#pragma once
#include <QList>
#include <QString>

#include <variant>

// A point of face geometry, in the units of the path text.
struct Point2
{
    double x = 0;
    double y = 0;
    bool operator==(const Point2 &) const = default;
};

size_t qHash(const Point2 &point, size_t seed = 0);

// One drawing segment; quadratic curves and arcs arrive as cubics.
struct SVGSegment
{
    enum class Kind { move, line, cubic, close };
    Kind kind = Kind::close;
    Point2 c1; // cubic only
    Point2 c2; // cubic only
    Point2 to; // move, line and cubic

    static SVGSegment move(Point2 p) { return {Kind::move, {}, {}, p}; }
    static SVGSegment line(Point2 p) { return {Kind::line, {}, {}, p}; }
    static SVGSegment cubic(Point2 a, Point2 b, Point2 p) { return {Kind::cubic, a, b, p}; }
    static SVGSegment close() { return {Kind::close, {}, {}, {}}; }
    bool operator==(const SVGSegment &other) const;
};

// Reads the absolute subset of SVG path data the face outlines use
// (M, L, C, Q, A, Z). It never fails: at the first thing it cannot read it
// stops and returns what it made so far.
namespace SVGPath {

struct Token
{
    enum class Kind { command, number };
    Kind kind = Kind::number;
    QChar command;
    double number = 0;

    static Token ofCommand(QChar c) { return {Kind::command, c, 0}; }
    static Token ofNumber(double n) { return {Kind::number, {}, n}; }
    bool operator==(const Token &other) const;
};

QList<Token> tokens(const QString &text);
QList<SVGSegment> parse(const QString &text);

} // namespace SVGPath
