"""The library graph of a build, as CMake sees it (cmake --graphviz): shared by the layering
checks in this folder."""
import os
import re
import subprocess
import sys
import tempfile

NODE = re.compile(r'\s*"(node\d+)" \[ label = "([^"]*)", shape = (\w+) \];')
EDGE = re.compile(r'\s*"(node\d+)" -> "(node\d+)"')
# Targets that link but are never linked against: executables and custom targets.
NOT_LIBRARIES = {"egg", "box"}


def read_graph(build_dir):
    """Library name -> set of the libraries it links, from cmake --graphviz."""
    with tempfile.TemporaryDirectory() as scratch:
        dot = os.path.join(scratch, "graph.dot")
        run = subprocess.run(["cmake", "--graphviz=" + dot, "."], cwd=build_dir, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("cmake --graphviz failed in %s:\n%s" % (build_dir, run.stdout + run.stderr))
        names, graph = {}, {}
        with open(dot) as lines:
            for line in lines:
                node = NODE.match(line)
                if node and node.group(3) not in NOT_LIBRARIES:
                    # A target with alias names is labelled "name\n(alias)...": the name is the first line.
                    name = node.group(2).split("\\n")[0]
                    names[node.group(1)] = name
                    graph.setdefault(name, set())
                edge = EDGE.match(line)
                if edge and edge.group(1) in names and edge.group(2) in names:
                    graph[names[edge.group(1)]].add(names[edge.group(2)])
    return graph


def reach(graph, start):
    """Every library start depends on, directly or through others (start itself not included)."""
    seen, todo = set(), [start]
    while todo:
        for child in graph.get(todo.pop(), ()):
            if child not in seen:
                seen.add(child)
                todo.append(child)
    return seen
