#!/usr/bin/env python3
"""Lists every function of the product's code longer than a limit, and fails when there is one.

A function is counted from the first line of its declaration to its closing brace; lambdas and local
classes count as part of the function that holds them. The scan matches braces on the text with
comments, string and character literals and preprocessor lines blanked out, so it needs no compile
commands: a brace opens a function body when it follows a parameter list (with its qualifiers,
trailing return type or constructor initialisers); any other brace outside a function is a class,
namespace, enum or initialiser.

Usage: long_functions.py [--limit N] [ROOT]   (ROOT defaults to the tree this script lives in)
"""

import os
import re
import sys

CHECKED = ("engine", "src", "server", "apps")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
LIMIT = 150

SCOPE_HEAD = re.compile(r"^(?:template\s*<.*>\s*)?(?:(?:inline\s+)?namespace\b|extern\s*\"?|class\b|struct\b|union\b)",
                        re.DOTALL)
ENUM_HEAD = re.compile(r"^(?:typedef\s+)?enum\b")
ACCESS = re.compile(r"(?:(?:public|protected|private|signals|slots)\s*:(?!:)\s*)+")
BODY_QUALIFIER = re.compile(r"(?:\bconst|\bnoexcept|\boverride|\bfinal|\bmutable|\btry|&|&&|\bvolatile)$")
IDENT_CHAR = re.compile(r"[A-Za-z0-9_]")


def prefix(text, i):
    """The identifier that ends just before i."""
    k = i
    while k > 0 and IDENT_CHAR.match(text[k - 1]):
        k -= 1
    return text[k:i]


def blank(text):
    """Returns text of the same length and line breaks with comments, literals and directives blanked."""
    out = list(text)
    i, n = 0, len(text)
    line_start = True

    def wipe(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    j += 2
                    continue
                if text.startswith("/*", j):
                    end = text.find("*/", j + 2)
                    j = n if end < 0 else end + 2
                    continue
                j += 1
            wipe(i, j)
            i = j
            continue
        if c == "\n":
            line_start = True
            i += 1
            continue
        if c in " \t\r":
            i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            wipe(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            wipe(i, j)
            i = j
        elif c == '"' and prefix(text, i) in ("R", "u8R", "uR", "UR", "LR"):
            open_paren = text.find("(", i)
            delim = text[i + 1:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            j = n if end < 0 else end + len(delim) + 2
            wipe(i, j)
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and IDENT_CHAR.match(text[i - 1]):
                k = i - 1
                while k > 0 and (IDENT_CHAR.match(text[k - 1]) or text[k - 1] in ".'"):
                    k -= 1
                if text[k].isdigit():  # a digit separator, as in 1'000
                    i += 1
                    continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            wipe(i + 1, j)
            i = j + 1
        else:
            i += 1
    return "".join(out)


def match_brace(text, i):
    """Index just past the brace that closes the one at i."""
    depth = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return n


def top_groups(head):
    """(start, end) of every parenthesis group at the top level of head."""
    groups, depth, begin = [], 0, 0
    for k, c in enumerate(head):
        if c == "(":
            if depth == 0:
                begin = k
            depth += 1
        elif c == ")" and depth:
            depth -= 1
            if depth == 0:
                groups.append((begin, k + 1))
    return groups


def initialiser_colon(head):
    """Where a constructor's member initialisers begin in head (a declaration up to a brace), or -1."""
    groups = top_groups(head)
    if not groups:
        return -1
    end = groups[0][1]
    m = re.search(r"(?<!:):(?!:)", head[end:])
    return end + m.start() if m else -1


def is_function_body(head):
    """Whether the brace that ends head opens a function body (a parameter list came before it)."""
    if "(" not in head or ENUM_HEAD.match(head) or head.endswith("="):
        return False
    colon = initialiser_colon(head)
    if head.endswith(")") or BODY_QUALIFIER.search(head):
        return True
    if colon >= 0:
        return head.endswith("}")  # the last member was initialised with braces
    groups = top_groups(head)
    if not groups:
        return False
    last = groups[-1][1]
    return "->" in head[last:]  # a trailing return type


def function_name(head):
    colon = initialiser_colon(head)
    signature = head if colon < 0 else head[:colon]
    for begin, _ in reversed(top_groups(signature)):
        m = re.search(r"((?:[\w~]+\s*::\s*)*(?:operator\s*(?:\(\)|[^\s\w(]+|\w+)|~?\w+))\s*(?:<[^()]*>)?\s*$",
                      signature[:begin])
        if m and m.group(1) not in ("noexcept", "decltype", "alignas", "requires", "throw", "sizeof"):
            return re.sub(r"\s+", "", m.group(1))
    return "?"


def scan(text):
    """Yields (name, first line, last line) for every function defined in text."""
    code = blank(text)
    line_of = []
    line = 1
    for c in code:
        line_of.append(line)
        if c == "\n":
            line += 1
    line_of.append(line)

    def walk(begin, end):
        head_start = begin
        i = begin
        while i < end:
            c = code[i]
            if c == ";":
                i += 1
                head_start = i
                continue
            if c != "{":
                i += 1
                continue
            first = head_start + len(code[head_start:i]) - len(code[head_start:i].lstrip())
            access = ACCESS.match(code, first, i)
            if access:
                first = access.end()
            head = code[first:i].strip()
            close = match_brace(code, i)
            if SCOPE_HEAD.match(head) and "(" not in head:
                yield from walk(i + 1, close - 1)
                head_start = close
            elif is_function_body(head):
                yield function_name(head), line_of[first], line_of[close - 1]
                head_start = close
            elif ENUM_HEAD.match(head):
                head_start = close
            # any other brace initialises what is being declared; the declaration goes on to its ";"
            i = close

    yield from walk(0, len(code))


def long_functions(root, limit=LIMIT):
    found = []
    for top in CHECKED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as handle:
                    text = handle.read()
                for function, first, last in scan(text):
                    length = last - first + 1
                    if length > limit:
                        found.append((os.path.relpath(path, root), first, function, length))
    return found


def main(argv):
    limit = LIMIT
    args = list(argv)
    if args[:1] == ["--limit"]:
        limit = int(args[1])
        args = args[2:]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = long_functions(root, limit)
    for path, line, function, length in found:
        print(f"{path}:{line}: {function} is {length} lines (limit {limit})")
    if not found:
        print(f"long_functions: no function in {', '.join(t + '/' for t in CHECKED)} is over {limit} lines")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
