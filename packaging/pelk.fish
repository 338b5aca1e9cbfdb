# fish completion for pelk(1): the commands, each command's options with what they do, and file
# names wherever a file is expected.

set -l commands solve describe check classes show convert pieces share render animate instructions somap stats help

# pelk alone: a command, or its own options.
complete -c pelk -f
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a solve -d 'write every solution of the cube, or of a figure, as a solution list'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a describe -d 'say whether figures can be built, how often, or why not, and whether they are known'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a check -d 'report the lines of lists that are not complete solutions'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a classes -d 'tell which lines of a list are one solution turned or mirrored'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a show -d 'print how one line of a list fills the cube'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a convert -d 'write the figures of files of any figure format into one of them'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a pieces -d 'write the seven pieces as solids to print'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a share -d 'write a web page or a glTF model of a solution to send to others'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a render -d "save the viewer's picture of one line as a PNG"
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a animate -d 'save the assembly of one line as an animated GIF'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a instructions -d 'print building sheets of a line, or of every line, as a PDF'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a somap -d 'map which solutions are one move of two or three pieces apart'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a stats -d 'count what a whole collection of figures holds'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -a help -d 'show the commands, or what one command does'
complete -c pelk -n "not __fish_seen_subcommand_from $commands" -s V -l version -d 'show the version and exit'

# Every command's, and pelk's own.
complete -c pelk -s h -l help -d 'show the help and exit'

# The lists the commands read, as operands.
complete -c pelk -n '__fish_seen_subcommand_from check classes show render animate instructions stats' -F
complete -c pelk -n '__fish_seen_subcommand_from solve describe convert' -k -a '(__fish_complete_suffix .soma)'
complete -c pelk -n '__fish_seen_subcommand_from solve describe convert' -k -a '(__fish_complete_suffix .txt; __fish_complete_suffix .som; __fish_complete_suffix .htm; __fish_complete_suffix .xmpuzzle)'
complete -c pelk -n '__fish_seen_subcommand_from somap' -k -a '(__fish_complete_suffix .soma)'

complete -c pelk -n '__fish_seen_subcommand_from solve' -s o -l output -r -F -d 'write to FILE'
complete -c pelk -n '__fish_seen_subcommand_from solve' -l distinct -d 'write only the first line of each class'
complete -c pelk -n '__fish_seen_subcommand_from solve' -l without-row-42 -d 'leave out row 42, the zigzag orientation'
complete -c pelk -n '__fish_seen_subcommand_from solve' -s c -l count -d 'count the fillings of each figure'
complete -c pelk -n '__fish_seen_subcommand_from solve' -l json -d 'with --count, write one JSON document'

complete -c pelk -n '__fish_seen_subcommand_from convert' -s o -l output -r -F -d 'write to OUT (.soma, .txt, .xmpuzzle or a folder)'
complete -c pelk -n '__fish_seen_subcommand_from describe' -l in -x -a '(__fish_complete_directories)' -d 'know the figures in DIR too'
complete -c pelk -n '__fish_seen_subcommand_from describe' -l json -d 'write one JSON document on standard output'

complete -c pelk -n '__fish_seen_subcommand_from check classes' -s q -l quiet -d 'print no summary'
complete -c pelk -n '__fish_seen_subcommand_from check classes' -l max-errors -x -d 'report at most N faults'
complete -c pelk -n '__fish_seen_subcommand_from check classes show' -l json -d 'write one JSON document on standard output'

complete -c pelk -n '__fish_seen_subcommand_from share' -s o -l output -r -F -d 'write the page (.html) or the model (.glb) to FILE'
complete -c pelk -n '__fish_seen_subcommand_from share' -l distinct -d 'a page of every distinct solution'
complete -c pelk -n '__fish_seen_subcommand_from share' -l all -d 'a page of every line of the list'
complete -c pelk -n '__fish_seen_subcommand_from pieces' -s o -l output -r -F -d 'write the pieces to FILE (.stl or .3mf)'
complete -c pelk -n '__fish_seen_subcommand_from pieces' -l unit -x -d 'the edge of one cube in millimetres'
complete -c pelk -n '__fish_seen_subcommand_from pieces' -l gap -x -d 'how far every outer face is moved in'
complete -c pelk -n '__fish_seen_subcommand_from pieces' -l bevel -x -d 'the chamfer on every outer edge'
complete -c pelk -n '__fish_seen_subcommand_from pieces' -l bed -x -d "the printer's bed in millimetres, WxD"
complete -c pelk -n '__fish_seen_subcommand_from pieces' -l marks -d "sink each piece's number into it as a die's pits"

complete -c pelk -n '__fish_seen_subcommand_from render' -s o -l output -r -F -d 'write the picture to OUT.png'
complete -c pelk -n '__fish_seen_subcommand_from animate' -s o -l output -r -F -d 'write the animation to OUT.gif'
complete -c pelk -n '__fish_seen_subcommand_from render animate' -l size -x -d 'the picture in pixels, WxH'
complete -c pelk -n '__fish_seen_subcommand_from render animate' -l zoom -x -d 'the cube\'s size against its default size'
complete -c pelk -n '__fish_seen_subcommand_from render animate' -l angles -x -d 'the three angle sliders, X,Y,Z'
complete -c pelk -n '__fish_seen_subcommand_from render animate' -l centre -d 'turn the cube about its centre'
complete -c pelk -n '__fish_seen_subcommand_from render animate' -l view-light -d 'light from the viewer'
complete -c pelk -n '__fish_seen_subcommand_from render animate' -l edges -d 'draw the edges of every unit cube'
complete -c pelk -n '__fish_seen_subcommand_from render' -l step -x -d 'draw only the first K pieces'
complete -c pelk -n '__fish_seen_subcommand_from render' -l explode -x -d 'move each piece away from the centre'
complete -c pelk -n '__fish_seen_subcommand_from render' -l hide -x -d 'leave out pieces, as 2,5'
complete -c pelk -n '__fish_seen_subcommand_from render' -l no-legend -d 'leave out the column of the seven pieces'
complete -c pelk -n '__fish_seen_subcommand_from render' -l transparent -d "keep the frame's alpha"

complete -c pelk -n '__fish_seen_subcommand_from instructions' -s o -l output -r -F -d 'write the PDF to FILE.pdf'
complete -c pelk -n '__fish_seen_subcommand_from instructions' -l size -x -d "each step's picture in pixels, WxH"
complete -c pelk -n '__fish_seen_subcommand_from instructions' -l angles -x -d 'the three angle sliders for every step, X,Y,Z'
complete -c pelk -n '__fish_seen_subcommand_from instructions' -l view-light -d 'light from the viewer'
complete -c pelk -n '__fish_seen_subcommand_from instructions' -l edges -d 'draw the edges of the unit cubes (the default)'
complete -c pelk -n '__fish_seen_subcommand_from instructions' -l no-edges -d 'leave out the edges of the unit cubes'

complete -c pelk -n '__fish_seen_subcommand_from somap' -l moves -x -a '2 3 2,3' -d 'the moves that link'
complete -c pelk -n '__fish_seen_subcommand_from somap' -s o -l output -r -F -d 'write to FILE, in the format its name ends in'
complete -c pelk -n '__fish_seen_subcommand_from somap' -l json -d 'write the map as one JSON document'
complete -c pelk -n '__fish_seen_subcommand_from stats' -s o -l output -r -F -d 'draw the histogram into FILE (.svg, .png, .pdf)'
complete -c pelk -n '__fish_seen_subcommand_from stats' -l json -d 'write one JSON document instead'

# pelk help COMMAND
complete -c pelk -n '__fish_seen_subcommand_from help' -a "$commands"
