000100 01  DEMO-SCREEN.
000200     05  LINE 01 COLUMN 01       PICTURE X(51) FROM
000300         '                                                   '
000400                                 FOREGROUND-COLOR    07
000500                                 BACKGROUND-COLOR    00.
000600     05  LINE 01 COLUMN 52       PICTURE X(09) FROM
000700         '         '
000800                                 FOREGROUND-COLOR    07
000900                                 BACKGROUND-COLOR    00.
001000     05  LINE 02 COLUMN 01       PICTURE X(23) FROM
001100         '                       '
001200                                 FOREGROUND-COLOR    07
001300                                 BACKGROUND-COLOR    00.
001400     05  LINE 02 COLUMN 24       PICTURE X(14) FROM
001500         'CUSTOMER ENTRY'
001600                     HIGHLIGHT   FOREGROUND-COLOR    06
001700                                 BACKGROUND-COLOR    01.
001800     05  LINE 02 COLUMN 38       PICTURE X(23) FROM
001900         '                       '
002000                                 FOREGROUND-COLOR    07
002100                                 BACKGROUND-COLOR    00.
002200     05  LINE 03 COLUMN 01       PICTURE X(51) FROM
002300         '                                                   '
002400                                 FOREGROUND-COLOR    07
002500                                 BACKGROUND-COLOR    00.
002600     05  LINE 03 COLUMN 52       PICTURE X(09) FROM
002700         '         '
002800                                 FOREGROUND-COLOR    07
002900                                 BACKGROUND-COLOR    00.
003000     05  LINE 04 COLUMN 01       PICTURE X(09) FROM
003100         '  Name:  '
003200                                 FOREGROUND-COLOR    07
003300                                 BACKGROUND-COLOR    00.
003400     05  LINE 04 COLUMN 10       PICTURE X(20) FROM
003500         '                    '
003600                                 FOREGROUND-COLOR    00
003700                                 BACKGROUND-COLOR    07.
003800     05  LINE 04 COLUMN 30       PICTURE X(31) FROM
003900         '                               '
004000                                 FOREGROUND-COLOR    07
004100                                 BACKGROUND-COLOR    00.
004200     05  LINE 05 COLUMN 01       PICTURE X(51) FROM
004300         '  Code:                                            '
004400                                 FOREGROUND-COLOR    07
004500                                 BACKGROUND-COLOR    00.
004600     05  LINE 05 COLUMN 52       PICTURE X(09) FROM
004700         '         '
004800                                 FOREGROUND-COLOR    07
004900                                 BACKGROUND-COLOR    00.
005000     05  LINE 06 COLUMN 01       PICTURE X(02) FROM
005100         '  '
005200                                 FOREGROUND-COLOR    07
005300                                 BACKGROUND-COLOR    00.
005400     05  LINE 06 COLUMN 03       PICTURE X(07) FROM
005500         'Amount:'
005600                     HIGHLIGHT   FOREGROUND-COLOR    07
005700                                 BACKGROUND-COLOR    00.
005800     05  LINE 06 COLUMN 10       PICTURE X(51) FROM
005900         '                                                   '
006000                                 FOREGROUND-COLOR    07
006100                                 BACKGROUND-COLOR    00.
006200     05  LINE 07 COLUMN 01       PICTURE X(42) FROM
006300         '  Count:                                  '
006400                                 FOREGROUND-COLOR    07
006500                                 BACKGROUND-COLOR    00.
006600     05  LINE 07 COLUMN 43       PICTURE X(08) FROM
006700         '        '
006800                     HIGHLIGHT   FOREGROUND-COLOR    07
006900                                 BACKGROUND-COLOR    04.
007000     05  LINE 07 COLUMN 51       PICTURE X(10) FROM
007100         '          '
007200                                 FOREGROUND-COLOR    07
007300                                 BACKGROUND-COLOR    00.
007400     05  LINE 08 COLUMN 01       PICTURE X(02) FROM
007500         '  '
007600                                 FOREGROUND-COLOR    07
007700                                 BACKGROUND-COLOR    00.
007800     05  LINE 08 COLUMN 03       PICTURE X(09) FROM
007900         'It''s done'
008000                     HIGHLIGHT   FOREGROUND-COLOR    07
008100                     BLINK       BACKGROUND-COLOR    00.
008200     05  LINE 08 COLUMN 12       PICTURE X(49) FROM
008300         '                                                 '
008400                                 FOREGROUND-COLOR    07
008500                                 BACKGROUND-COLOR    00.
008600     05  LINE 09 COLUMN 01       PICTURE X(51) FROM
008700         '                                                   '
008800                                 FOREGROUND-COLOR    07
008900                                 BACKGROUND-COLOR    00.
009000     05  LINE 09 COLUMN 52       PICTURE X(09) FROM
009100         '         '
009200                                 FOREGROUND-COLOR    07
009300                                 BACKGROUND-COLOR    00.
009400     05  LINE 04 COLUMN 10         PICTURE X(20)
009500                                     USING CUSTOMER-NAME
009600                                 FOREGROUND-COLOR    00
009700                                 BACKGROUND-COLOR    07.
009800     05  LINE 05 COLUMN 10         PICTURE X(04)
009900                                     USING DEMO-SD-01
010000                                 FOREGROUND-COLOR    07
010100                                 BACKGROUND-COLOR    00.
010200     05  LINE 05 COLUMN 14         PICTURE X(04)
010300                                     USING DEMO-SD-02
010400                                 FOREGROUND-COLOR    07
010500                                 BACKGROUND-COLOR    00.
010600     05  LINE 06 COLUMN 12         PICTURE ZZZZ9.99
010700                                     USING AMOUNT
010800                                 FOREGROUND-COLOR    07
010900                                 BACKGROUND-COLOR    00.
011000     05  LINE 06 COLUMN 25         PICTURE +999
011100                                     USING DEMO-SD-03
011200                                 FOREGROUND-COLOR    07
011300                                 BACKGROUND-COLOR    00.
011400     05  LINE 07 COLUMN 10         PICTURE 9(03)
011500                                     USING DEMO-SD-04
011600                                 FOREGROUND-COLOR    07
011700                                 BACKGROUND-COLOR    00.
011800     05  LINE 07 COLUMN 15         PICTURE 9(02).9(02)
011900                                     USING DEMO-SD-05
012000                                 FOREGROUND-COLOR    07
012100                                 BACKGROUND-COLOR    00.
012200     05  LINE 07 COLUMN 22         PICTURE $$$9.99
012300                                     USING DEMO-SD-06
012400                                 FOREGROUND-COLOR    07
012500                                 BACKGROUND-COLOR    00.
012600     05  LINE 07 COLUMN 31         PICTURE -99.9
012700                                     USING DEMO-SD-07
012800                                 FOREGROUND-COLOR    07
012900                                 BACKGROUND-COLOR    00.
013000     05  LINE 07 COLUMN 39         PICTURE .99
013100                                     USING DEMO-SD-08
013200                                 FOREGROUND-COLOR    07
013300                                 BACKGROUND-COLOR    00.
013400     05  LINE 07 COLUMN 43         PICTURE 9(04)
013500                                     USING DEMO-SD-09
013600                     HIGHLIGHT   FOREGROUND-COLOR    07
013700                                 BACKGROUND-COLOR    04.
013800     05  LINE 07 COLUMN 47         PICTURE 9(04)
013900                                     USING COUNT-TAIL
014000                     HIGHLIGHT   FOREGROUND-COLOR    07
014100                                 BACKGROUND-COLOR    04.
014200     05  LINE 09 COLUMN 58         PICTURE 9(03)
014300                                     USING DEMO-SD-10
014400                                 FOREGROUND-COLOR    07
014500                                 BACKGROUND-COLOR    00.
